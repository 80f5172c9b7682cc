#include "SetAsideSandbox.h"

#include <string>
#include <vector>

#if ! JUCE_WINDOWS
#include "ProcessRace.h"
#endif

namespace
{
constexpr auto noWait = SetAsideSandbox::noWait;
constexpr juce::int64 hour = 60 * 60 * 1000;

/** A set-aside file from another clock, which marks PLATE. */
struct OtherClock
{
    const char* what;
    juce::int64 order;
};

std::vector<OtherClock> otherClocks()
{
    const auto now = juce::Time::currentTimeMillis();
    return {
        { "the largest order", 9999999999999999 },
        { "the year 2100", 4102444800000 },
        { "two days ahead", now + 48 * hour },
        { "an hour ahead (believed)", now + hour },
    };
}

void writeOtherClocksFile (const SetAsideSandbox& files, const OtherClock& clock)
{
    SetAsideSandbox::writeBytes (files.setAsideFile ('f'), SetAsideSandbox::changesText (std::to_string (clock.order), "FACTORY/PLATE&#10;"));
}

/** The set-aside file that is there now and was not before. */
juce::File newFile (const juce::Array<juce::File>& before, const juce::Array<juce::File>& now)
{
    for (const auto& file : now)
        if (! before.contains (file))
            return file;

    return {};
}
} // namespace

// One instance marks and unmarks a preset while another process holds the lock, beside a file
// another clock set aside: its changes get orders of their own, in the order made, after that
// file's, and the last of them counts.
TEST (SetAsideFavouritesOrder, TheLastChangeMadeHereCountsWhateverOrderAFileFromAnotherClockCarries)
{
    for (const auto& clock : otherClocks())
    {
        SCOPED_TRACE (clock.what);
        SetAsideSandbox files;
        writeOtherClocksFile (files, clock);
        std::vector<juce::File> written;
        {
            const auto otherProcess = files.holdTheLock();
            PresetInstance instance (noWait);
            ASSERT_TRUE (instance.find ("PLATE")->favourite);

            for (const auto marked : { false, true, false })
            {
                const auto before = files.setAsideFileList();
                instance.find ("PLATE")->setFavourite (marked);
                ASSERT_TRUE (instance.manager->saveFavourites());
                written.push_back (newFile (before, files.setAsideFileList()));
            }
        }

        // Oldest first: the other clock's file, then each change made here, no two with one order.
        const auto entries = SetAsideFavourites::readAll (files.store.getFile()).entries;
        ASSERT_EQ (entries.size(), (size_t) 4);
        EXPECT_EQ (entries[0].file, files.setAsideFile ('f'));

        for (size_t i = 1; i < entries.size(); ++i)
        {
            EXPECT_EQ (entries[i].file, written[i - 1]) << i;

            EXPECT_TRUE (i == 1 || entries[i - 1].order < entries[i].order) << i;
        }

        const PresetInstance next (noWait);
        EXPECT_FALSE (next.find ("PLATE")->favourite);
        EXPECT_EQ (files.setAsideFiles(), 0);
    }
}

#if ! JUCE_WINDOWS
// Two instances in two processes, both started beside a file another clock set aside, while a
// third holds the lock: one unmarks and marks a preset again, then the other, which has not
// read those changes, unmarks it. Its unmark is the last change made, and counts.
TEST (SetAsideFavouritesOrder, TheLastChangeMadeInAnotherProcessCountsWhateverOrderAFileFromAnotherClockCarries)
{
    for (const auto& clock : otherClocks())
    {
        SCOPED_TRACE (clock.what);
        SetAsideSandbox files;
        ASSERT_TRUE (files.store.saveFavouritesText ("FACTORY/PLATE\n"));
        writeOtherClocksFile (files, clock);
        int savesReportedOk = 0;
        {
            const auto otherProcess = files.holdTheLock();

            // Round 0: both have started. Rounds 1 and 2: the first unmarks and marks. Round 3: the second unmarks.
            ProcessRace race (2, [] (int child) -> ProcessRace::Step
                              {
                                  auto instance = std::make_shared<PresetInstance> (noWait);
                                  return [instance, child, round = 0]() mutable
                                  {
                                      const auto now = round++;
                                      const auto acts = child == 0 ? (now == 1 || now == 2) : now == 3;

                                      if (! acts)
                                          return true;

                                      instance->find ("PLATE")->setFavourite (now == 2);
                                      return instance->manager->saveFavourites();
                                  }; });

            for (int round = 0; round < 4; ++round)
                ASSERT_TRUE (race.runRound (savesReportedOk));

            ASSERT_TRUE (race.finish());
        }

        EXPECT_EQ (savesReportedOk, 8);
        EXPECT_EQ (files.setAsideFiles(), 4);
        const PresetInstance next (noWait);
        EXPECT_FALSE (next.find ("PLATE")->favourite);
        EXPECT_EQ (files.setAsideFiles(), 0);
    }
}
#endif
