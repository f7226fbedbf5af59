/*
 * Parses the command line and picks one way to run: a balance report, a data check, a replay, a
 * headless session or the window.
 */
#include "app/Application.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/HeadlessHost.h"
#include "app/ReplayHost.h"
#include "app/WindowHost.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    int exitCode = 0;
    if (!CommandLine::Parse(argc, argv, options, exitCode)) return exitCode;
    // Handled before the application is built, as the report needs only the options.
    if (!options.balanceReport.dir.empty()) return BalanceReport(options).Run();
    Application app(options);
    // A data check stops here with the start's result, 0 when it succeeded.
    if (int failed = app.Start(); failed != 0 || options.validateData) return failed;
    if (!options.replayPath.empty()) return ReplayHost(app).Run();
    if (options.headless || !options.screenshotPath.empty() || !options.consolePath.empty()) return HeadlessHost(app).Run();
    return WindowHost(app).Run();
}
