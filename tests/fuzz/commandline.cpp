// The command line: the input is split into arguments at every newline, after the program's name.
#include <unistd.h>

#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"morvane"};
    std::string word;
    for (char c : fuzz::Text(data, size)) {
        if (c != '\n') {
            word += c;
            continue;
        }
        words.push_back(word);
        word.clear();
    }
    // Runs even when the word is empty, so "a\n" gives the arguments "a" and "".
    words.push_back(word);
    // The pointers are taken once words has stopped growing, since a reallocation could leave them
    // dangling.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    LaunchOptions options;
    // The final check accepts no outcome with -1, so Parse has to set the code on every path.
    int exitCode = -1;
    const bool parsed = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, exitCode);
    fuzz::Require(parsed ? exitCode == 0 : exitCode == 0 || exitCode == CommandLine::BAD_OPTION_EXIT,
                  "the exit code fits the outcome");
    return 0;
}
