/*
 * Makes writes to the save file fail during a running game and checks what the player is told and
 * which balance remains. The scenario runs in a child process and reports its observations as one
 * text. The parent then looks up the alert's words in the same language table and compares the
 * whole report, so a missing, extra or untranslated alert shows as a difference.
 */
#include <gtest/gtest.h>

#include "engine/Dialogs.h"
#include "launch/StoreHealthAlert.h"
#include "localization/Notice.h"
#include "localization/TextLocalization.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "tests/launch/LaunchTestSupport.h"
#include "tests/support/FileSizeLimit.h"

namespace {
using launch::StoreHealthAlert;
using localization::TextLocalization;
using state::StoreConstants;

// One line per alert shown, so a repeated alert changes the text; no alerts give an empty string.
std::string alertsText() {
    std::string out;
    for (const auto& a : engine::NativeAlerts::history())
        out += "alert [" + a.title + "] [" + a.message + "] [" + a.button + "]\n";
    return out;
}

// When the device runs out of room for the save file, the first refused write of a launch tells the
// player in their language that progress cannot be saved; the balance shown stays the stored one; the
// game reads the failing state; once there is room again the next write is saved; the alert does not
// repeat in the same launch, and comes again at the next launch.
TEST(StoreHealthAlert, TheFirstRefusedWriteOfALaunchTellsThePlayerInTheirLanguage) {
    for (const std::string language : {"German", "Russian", "English"}) {
        SCOPED_TRACE(language);
        // Only the returned string comes back from the child, so nothing is asserted inside it. A
        // launch that fails returns a short text that cannot match the expected report.
        std::string seen = testing_support::inChildProcess([&] {
            testing_support::LaunchHarness h;
            h.engine().device().systemLanguage = language;
            if (!h.launch()) return std::string("no launch");
            std::string out;
            // Coin values sent to listeners, in order; messages of other kinds are passed over.
            std::vector<int> announced;
            auto listening38 = h.engine().messenger().addListener<std::string, int>(
                state::MessengerConstants::VALUE_UPDATE, [&](std::string kind, int value) {
                    if (kind == "coins") announced.push_back(value);
                });
            // Saved while there is still room. This is the balance that has to remain after the
            // refused write, and it also gives announced its first entry, which back() below
            // relies on.
            StoreConstants::totalCoins.set(40);
            // The database's write-ahead log, where SQLite puts new commits first, so a limit on
            // this file is enough to refuse a save.
            const std::string wal = h.game().dataDir() + "/prefs.db-wal";

            testing_support::limitFileSize(wal, 0);
            StoreConstants::totalCoins.set(140);
            // A second refused write; the report must still contain a single alert.
            StoreConstants::totalMoves.set(9);
            out += "coins " + std::to_string(StoreConstants::totalCoins()) + " announced " +
                   std::to_string(announced.back()) + " failing " +
                   (state::Prefs::writesFailing() ? "yes" : "no") + "\n";
            out += alertsText();

            testing_support::liftFileSizeLimit();
            // The same amount as the refused write. Now it is stored, and the failing state is
            // expected to clear with it.
            StoreConstants::totalCoins.set(140);
            out += "after room: coins " + std::to_string(StoreConstants::totalCoins()) + " failing " +
                   (state::Prefs::writesFailing() ? "yes" : "no") + "\n";

            testing_support::limitFileSize(wal, 0);
            // Refused again in the same launch: the alert count must stay 1 and the stored balance
            // 140.
            StoreConstants::totalCoins.set(500);
            out += "again: alerts " + std::to_string(engine::NativeAlerts::history().size()) + "\n";
            testing_support::liftFileSizeLimit();

            h.restart();
            // Set again before the second launch, as for the first, so that the alert is expected
            // in the same language.
            h.engine().device().systemLanguage = language;
            if (!h.launch()) return out + "no relaunch";
            // 140 and not 500, because the last write before the restart was refused.
            out += "relaunch: coins " + std::to_string(StoreConstants::totalCoins()) + "\n";
            testing_support::limitFileSize(wal, 0);
            StoreConstants::totalCoins.set(7);
            testing_support::liftFileSizeLimit();
            // The history has to start empty after the restart, since one alert is expected here
            // and not two.
            out += "relaunch " + alertsText();
            return out;
        });

        // The parent needs an engine of its own just to load the text table.
        testing_support::TestEngine game;
        TextLocalization::Init();
        ASSERT_TRUE(TextLocalization::SelectLanguage(language));
        const std::string title = TextLocalization::Get(StoreHealthAlert::titleKey);
        const std::string message = TextLocalization::Get(StoreHealthAlert::messageKey);
        // A text equal to its key would mean that the table has no entry for it, and the
        // comparison below would then pass on untranslated words.
        ASSERT_NE(title, StoreHealthAlert::titleKey) << "the alert's title is in the table";
        ASSERT_NE(message, StoreHealthAlert::messageKey);
        const std::string alert = "alert [" + title + "] [" + message + "] [" +
                                  TextLocalization::Get(localization::Notice::buttonKey) + "]\n";
        EXPECT_EQ(seen, "coins 40 announced 40 failing yes\n" + alert +
                            "after room: coins 140 failing no\n"
                            "again: alerts 1\n"
                            "relaunch: coins 140\n"
                            "relaunch " +
                            alert);
    }
}

}  // namespace
