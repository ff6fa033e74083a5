/*
 * Starts xdg-open for new entries of the link history that pass the web-link check. seen_ is the
 * index of the next unread entry, so a call handles just what was added since the one before.
 */
#include "app/window/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/Dialogs.h"
#include "engine/Log.h"

extern char** environ;

namespace app {

bool SystemBrowser::isAllowed(const std::string& url) { return engine::UrlOpener::isWebLink(url); }

void SystemBrowser::openNewLinks() {
    const auto& links = engine::UrlOpener::history();
    for (; seen_ < links.size(); ++seen_) {
        const std::string& url = links[seen_];
        // The continue still runs ++seen_, so a refused link is logged once and not tried again at
        // the next call.
        if (!isAllowed(url)) {
            engine::Log::warning("link not handed to the system (only http and https open outside): " + url);
            continue;
        }
        std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
            engine::Log::warning("no system opener (xdg-open) for " + url);
            continue;
        }
        // The opener returns at once; reap it so no zombie is left.
        int status;
        waitpid(pid, &status, WNOHANG);
    }
}

}  // namespace app
