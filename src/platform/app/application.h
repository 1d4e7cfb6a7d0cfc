#pragma once
// The application as the platform sees it: its store identifier, links,
// quitting, and whether it is playing (as opposed to data being checked).
#include <string>

namespace Platform {

class Application {
public:
    static const std::string& Identifier();
    static void SetIdentifier(std::string id);

    // Opens a link with the desktop's opener, never through a shell. Links that
    // are not http(s) or market: are refused (logged).
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();
    // Headless runs record links instead of opening them.
    static void SetOpenLinks(bool open);

    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    static bool isPlaying();
    static void SetPlaying(bool playing);
};

}  // namespace Platform
