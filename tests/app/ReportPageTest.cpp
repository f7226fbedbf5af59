/*
 * Builds a small set of runs with awkward names, feeds it to the balance model and checks the HTML
 * page, the single charts and the CSV tables made from it. The fixture holds one list of runs per
 * character and one per weapon, and its set-up adds a failed run to the first list. The expected
 * counts and fractions all follow from those few runs, so a change to the fixture means working
 * them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MarkupCheck.h"
#include "app/ReportCsv.h"
#include "app/ReportPage.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

RunResult Played(std::string character, std::string weapon, std::vector<int> dayKills) {
    RunResult run;
    run.character = std::move(character);
    run.startWeapon = std::move(weapon);
    run.result = "died";
    run.dayKills = std::move(dayKills);
    // The last day started is the one the run died on, so it does not count as survived.
    run.daysSurvived = run.DaysStarted() - 1;
    run.bosses = {{"Boss_<King>", 2, true}};
    return run;
}

// Names reach the page from data files, and a failure's text from a worker's last words.
class ReportPageTest : public ::testing::Test {
protected:
    std::vector<RunResult> characterRuns = {Played("Char_1", "Sword & <Shield>", {3, 4, 5}),
                                            Played("Char_\"2\"", "Pistol", {1, 2})};
    std::vector<RunResult> weaponRuns = {Played("Char_1", "Sword & <Shield>", {3, 4, 5})};
    ReportPage::About about{"1-20", 40, 4, 12.5, "Char_1", 30};

    void SetUp() override {
        // This run has a failure text but no days, kills or bosses. It adds a row to the run list
        // without changing the boss totals.
        RunResult failed;
        failed.character = "Char_1";
        failed.seed = 9;
        failed.failure = "the worker exited with code 1: autoplay: stuck <UiHome>";
        characterRuns.push_back(failed);
    }
};

TEST_F(ReportPageTest, ThePageIsWellFormedSelfContainedAndEscapesEveryName) {
    const BalanceModel model(characterRuns, weaponRuns);
    const std::string page = ReportPage::Html(model, about);
    EXPECT_EQ(MarkupProblem(page), "");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("<link"), std::string::npos);
    EXPECT_EQ(page.find("<Shield>"), std::string::npos);
    EXPECT_NE(page.find("Sword &amp; &lt;Shield&gt;"), std::string::npos);
    EXPECT_NE(page.find("stuck &lt;UiHome&gt;"), std::string::npos);
    // Days, survival, kills, bosses, and the weapons' days and kills.
    EXPECT_EQ(Count(page, "<svg "), 6u);
}

TEST_F(ReportPageTest, EveryChartHasItsAxesLabelled) {
    const BalanceModel model(characterRuns, weaponRuns);
    EXPECT_NE(ReportPage::DaysChart(model).find(">days survived</text>"), std::string::npos);
    EXPECT_NE(ReportPage::SurvivalCharts(model).find(">100%</text>"), std::string::npos);
    // One survival chart is expected for each of the two characters.
    EXPECT_EQ(Count(ReportPage::SurvivalCharts(model), ">day</text>"), 2u);
    // The two played character runs each met and killed the boss. The weapon run carries the same
    // boss, yet the total stays at 2.
    EXPECT_NE(ReportPage::BossChart(model).find(">2 of 2 killed (100%)</text>"), std::string::npos);
    EXPECT_NE(ReportPage::WeaponCharts(model).find(">kills per day</text>"), std::string::npos);
}

TEST_F(ReportPageTest, CsvFieldsWithCommasOrQuotesAreQuoted) {
    EXPECT_EQ(ReportCsv::Field("plain"), "plain");
    EXPECT_EQ(ReportCsv::Field("a,b"), "\"a,b\"");
    EXPECT_EQ(ReportCsv::Field("say \"hi\""), "\"say \"\"hi\"\"\"");
    const BalanceModel model(characterRuns, weaponRuns);
    const std::string runs = ReportCsv::Runs(characterRuns, weaponRuns);
    // One header line, three character runs with the failed one among them, and one weapon run
    // make five line ends.
    EXPECT_EQ(Count(runs, "\n"), 1u + characterRuns.size() + weaponRuns.size());
    EXPECT_NE(runs.find("character,\"Char_\"\"2\"\"\",0,Pistol,died,1,2,0,1,1,"), std::string::npos) << runs;
    // Char_1's rows end at day 3 and the next character starts again at day 1.
    EXPECT_NE(ReportCsv::Survival(model).find("Char_1,3,1\n\"Char_\"\"2\"\"\",1,1\n"), std::string::npos)
        << ReportCsv::Survival(model);
    EXPECT_EQ(ReportCsv::Bosses(model), "boss,met,killed,kill_rate\nBoss_<King>,2,2,1\n");
}

}  // namespace
