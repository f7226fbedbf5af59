// The console's command lines, run against a headless game on the shipped assets. Each input is up to
// MAX_LINES lines. Two kinds of line are left out so that a run stays fast and inside its folder:
// long frame steps and screenshots (which write files wherever the line says).
#include <cstdlib>
#include <memory>
#include <sstream>

#include "FuzzSupport.h"
#include "app/Application.h"
#include "app/Console.h"

namespace {
constexpr size_t MAX_LINES = 16;
constexpr long MAX_STEP = 8;

struct Game {
    std::filesystem::path dataDir;
    std::unique_ptr<Application> app;
    std::unique_ptr<Console> console;
};

Game& TheGame() {
    static Game game;
    return game;
}

bool Skipped(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string verb;
    std::string count;
    in >> verb >> count;
    if (verb == "screenshot") return true;
    return verb == "step" && std::strtol(count.c_str(), nullptr, 10) > MAX_STEP;
}

void RemoveDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(TheGame().dataDir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    Game& game = TheGame();
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-fuzz-console-XXXXXX").string();
    fuzz::Require(mkdtemp(pattern.data()) != nullptr, "a temporary data directory is made");
    game.dataDir = pattern;
    std::atexit(RemoveDataDir);
    LaunchOptions options;
    options.headless = true;
    options.seed = 1;
    options.offline = true;
    options.dataDir = game.dataDir.string();
    game.app = std::make_unique<Application>(options);
    fuzz::Require(game.app->Start() == 0, "the headless game starts");
    game.console = std::make_unique<Console>(game.app->engine(), game.app->values(),
                                             [&game] { game.app->BeforeFrame(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(fuzz::Text(data, size))};
    std::string line;
    for (size_t i = 0; i < MAX_LINES && std::getline(in, line); ++i) {
        if (Skipped(line)) continue;
        const std::string answer = TheGame().console->Execute(line);
        fuzz::Require(!answer.empty() && answer.find('\n') == std::string::npos,
                      "every command answers one line");
    }
    return 0;
}
