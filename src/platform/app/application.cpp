#include "platform/app/application.h"

#include <SDL.h>

#include <atomic>

#include "platform/app/log.h"
#include "platform/app/stop_signals.h"

namespace Platform {
namespace {
std::string g_identifier = "com.torvik.parking";
std::string g_lastUrl;
bool g_openLinks = false;
std::atomic<bool> g_quit{false};
bool g_playing = true;

bool AllowedScheme(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}
}  // namespace

const std::string& Application::Identifier() { return g_identifier; }
void Application::SetIdentifier(std::string id) { g_identifier = std::move(id); }

bool Application::OpenURL(const std::string& url) {
    if (!AllowedScheme(url)) {
        Log::Warning("Refused to open link '" + url + "'");
        return false;
    }
    g_lastUrl = url;
    Log::Info("Opening link " + url);
    if (!g_openLinks) return true;
    // A store link needs the store's app, which a desktop does not have: say so and go on.
    if (url.rfind("market://", 0) == 0) {
        Log::Info("No store app on this desktop opens " + url + "; the link was not opened");
        return false;
    }
    // SDL hands the URL to the desktop's opener as one argument: no shell sees it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open link " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

const std::string& Application::LastOpenedURL() { return g_lastUrl; }
void Application::SetOpenLinks(bool open) { g_openLinks = open; }

void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit.load() || StopSignal() != 0; }
void Application::ResetQuit() {
    g_quit = false;
    ResetStopSignal();
}

bool Application::isPlaying() { return g_playing; }
void Application::SetPlaying(bool playing) { g_playing = playing; }

}  // namespace Platform
