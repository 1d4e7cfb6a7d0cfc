/*
 * Checks that a key-value store keeps ints, floats and strings exactly, in memory and across a
 * close and a reopen. PlayerPrefs is called through static functions, so its open store is shared
 * by the whole process: a test opens one first, writes through the setters, then reads back
 * through the getters, often after Reopen has made the values come from disk. Snapshot gives the
 * whole content as sorted text pairs for comparison, while RawQuery looks at the database file by
 * its path. The last test opens no store and only checks how the default path follows the
 * environment.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "prefs_test_support.h"

namespace PrefsTest {
namespace {

using Platform::PlayerPrefs;

using PrefsStoreTest = PrefsFixture;

TEST_F(PrefsStoreTest, ValuesSurviveCloseAndOpenInTheirExactForm) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("CarIndex", 3);
    PlayerPrefs::SetInt("Min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("Max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("DH0", 0.1f);
    PlayerPrefs::SetFloat("NegZero", -0.0f);
    // The smallest positive float, about 1.4e-45, becomes zero if it is ever written with a fixed
    // number of decimals.
    PlayerPrefs::SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("Inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("CurrentScene", "City");
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetString("Unicode", "Torvík ∞ 駐車");
    // Longer than SQLite's default page of 4096 bytes, so the value cannot fit in a single page of
    // that size.
    PlayerPrefs::SetString("Long", std::string(20000, 'x'));
    // The explicit lengths matter: built from a plain literal, the strings would end at the NUL,
    // as "nul" and "a".
    PlayerPrefs::SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    PlayerPrefs::SetInt("Overwritten", 1);
    PlayerPrefs::SetInt("Overwritten", 2);
    const auto before = PlayerPrefs::Snapshot();

    ASSERT_TRUE(Reopen());
    // Snapshot holds values as text, so the NaN entry can equal itself here, which the float could
    // not.
    EXPECT_EQ(PlayerPrefs::Snapshot(), before);
    EXPECT_EQ(PlayerPrefs::GetInt("Overwritten"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("DH0"), 0.1f);
    // -0.0f == 0.0f is true, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("NegZero")));
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("NaN")));
    EXPECT_EQ(PlayerPrefs::GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PrefsStoreTest, ReadOfAnotherTypeOrAbsentKeyGivesTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("int", 7);
    PlayerPrefs::SetFloat("float", 2.5f);
    // Text that would parse as a number: GetInt must still give -1, not 12.
    PlayerPrefs::SetString("text", "12");
    PlayerPrefs::SetInt("retyped", 5);
    // A key holds one value of one type, so this replaces the int 5 instead of standing beside it.
    PlayerPrefs::SetString("retyped", "now text");

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetString("retyped", "d"), "now text");
        EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
        EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
        EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
        // Ends the first pass by reloading from disk, so the second pass repeats the same checks
        // on stored types.
        ASSERT_TRUE(Reopen());
    }
}

TEST_F(PrefsStoreTest, HasKeySeesEveryTypeAndKeysAreCaseSensitive) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("Completed0", 1);
    // Zero here and the empty string below are real values: HasKey must tell them from an absent
    // key, though a getter's default looks the same.
    PlayerPrefs::SetFloat("Minutes0", 0.0f);
    PlayerPrefs::SetString("CurrentScene", "");
    PlayerPrefs::SetInt("colorGrading", 3);
    ASSERT_TRUE(Reopen());

    EXPECT_TRUE(PlayerPrefs::HasKey("Completed0"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Minutes0"));
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentScene"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Completed1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("completed0"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ColorGrading"));
    EXPECT_EQ(PlayerPrefs::GetInt("ColorGrading"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("colorGrading"), 3);
}

TEST_F(PrefsStoreTest, KeysAndValuesWithSqlPunctuationAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "a;b", "x'); DROP TABLE prefs; --", "' OR '1'='1", "%_*?", "", " spaced ", "line\nbreak",
    };
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
        // The suffix keeps the text entry apart from the int entry, which it would otherwise
        // replace. Even the empty key gets a distinct partner, "/text".
        PlayerPrefs::SetString(keys[i] + "/text", keys[i] + "'; DELETE FROM prefs;");
    }
    ASSERT_TRUE(Reopen());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 100);
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "/text"), keys[i] + "'; DELETE FROM prefs;");
    }
    // Nine keys with two entries each give 18; fewer would mean that two keys were merged or a row
    // was lost.
    EXPECT_EQ(PlayerPrefs::Snapshot().size(), 2 * keys.size());
    PlayerPrefs::Close();
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs"), std::vector<std::string>{std::to_string(2 * keys.size())});
}

TEST_F(PrefsStoreTest, SnapshotIsSortedAndTyped) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetString("c", "City");
    PlayerPrefs::SetFloat("b", 0.1f);
    PlayerPrefs::SetInt("a", -3);
    PlayerPrefs::SetFloat("B", 0.5f);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Order is by byte value, so "B" comes before "a". Floats carry up to nine significant digits,
    // enough to restore any float exactly: 0.1f shows as 0.100000001, while 0.5 needs no more.
    EXPECT_EQ(PlayerPrefs::Snapshot(), (Entries{{"B", "f:0.5"}, {"a", "i:-3"}, {"b", "f:0.100000001"}, {"c", "s:City"}}));
}

TEST_F(PrefsStoreTest, OpenStatesAndPaths) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), "");
    // With no store open, a read still works and returns the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 4), 4);

    // The test does not create a/b itself before calling Open.
    const std::string nested = (dir / "a" / "b" / "prefs.db").string();
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), nested);
    PlayerPrefs::SetInt("k", 1);
    EXPECT_TRUE(fs::exists(nested));

    PlayerPrefs::OpenInMemory();  // replaces the file store, which keeps its value
    EXPECT_EQ(PlayerPrefs::Path(), ":memory:");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("m", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("m"), 2);

    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("m"));
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The file still holds "k", but after Close nothing is visible through the getters.
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

// Sets or clears an environment variable for one test and puts it back after.
class EnvOverride {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. An empty optional removes the variable, while "" sets it to an empty value; the path
    // test needs both.
    EnvOverride(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PrefsDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/torvik-parking/prefs.db"},
        {std::nullopt, "/home/player/.local/share/torvik-parking/prefs.db"},
        {"", "/home/player/.local/share/torvik-parking/prefs.db"},
        {"relative/dir", "/home/player/.local/share/torvik-parking/prefs.db"},
    };
    EnvOverride home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        // Lives for one pass of the loop, so each case starts from the original environment with
        // only HOME still overridden.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PlayerPrefs::DefaultPath(), c.expected);
    }
}

}  // namespace
}  // namespace PrefsTest
