#include "app/CommandLine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

// Sets what the option asks for; returns the problem, or null when none.
using Apply = const char* (*)(CommandLine& line, const char* value);

struct Option {
    const char* name;
    const char* alias;   // or null
    const char* value;   // the value's name in the usage text; null: takes none
    const char* help;    // may run over several lines, each after the first indented
    Apply apply;
};

std::string absolute(const char* name)
{
    char here[PATH_MAX];
    if (name[0] == '/' || !getcwd(here, sizeof here))
        return name;
    return std::string(here) + "/" + name;
}

const char* replayOption(CommandLine& line, ReplaySession::Mode mode, const char* path)
{
    if (line.replayMode != ReplaySession::RecordLast)
        return "only one of --record, --replay and --verify";
    line.replayMode = mode;
    line.replayPath = absolute(path);
    return nullptr;
}

const Option OPTIONS[] = {
    {"--window", nullptr, nullptr, "run in a 1024 x 768 window instead of fullscreen",
     [](CommandLine& line, const char*) -> const char* {
         line.windowed = true;
         return nullptr;
     }},
    {"--record", nullptr, "FILE",
     "write this run's replay to FILE (default: last.flr in the\n"
     "replays folder of the player's data folder)",
     [](CommandLine& line, const char* value) {
         return replayOption(line, ReplaySession::RecordTo, value);
     }},
    {"--replay", nullptr, "FILE", "play a recorded run back; mouse and keyboard are ignored",
     [](CommandLine& line, const char* value) {
         return replayOption(line, ReplaySession::Replay, value);
     }},
    {"--verify", nullptr, "FILE", "replay FILE without a window as fast as possible and check it",
     [](CommandLine& line, const char* value) {
         return replayOption(line, ReplaySession::Verify, value);
     }},
    {"--version", nullptr, nullptr, "print the version and exit",
     [](CommandLine& line, const char*) -> const char* {
         line.action = CommandLine::ShowVersion;
         return nullptr;
     }},
    {"--help", "-h", nullptr, "show this text",
     [](CommandLine& line, const char*) -> const char* {
         line.action = CommandLine::ShowHelp;
         return nullptr;
     }},
};

constexpr size_t HELP_COLUMN = 18;   // characters: where every help text starts

const Option* find(const char* arg)
{
    for (const Option& option : OPTIONS) {
        if (std::strcmp(arg, option.name) == 0 ||
            (option.alias && std::strcmp(arg, option.alias) == 0))
            return &option;
    }
    return nullptr;
}

}   // namespace

CommandLine::CommandLine()
    : action(Run), windowed(false), replayMode(ReplaySession::RecordLast), replayPath()
{}

std::string CommandLine::usage()
{
    std::string text = "Usage: flakline [OPTION]...\n";
    for (const Option& option : OPTIONS) {
        std::string head = "  ";
        if (option.alias)
            head += std::string(option.alias) + ", ";
        head += option.name;
        if (option.value)
            head += std::string(" ") + option.value;
        head.resize(std::max(HELP_COLUMN, head.size() + 1), ' ');
        text += head;
        for (const char* c = option.help; *c; c++) {
            text += *c;
            if (*c == '\n')
                text += std::string(HELP_COLUMN, ' ');
        }
        text += '\n';
    }
    return text;
}

void CommandLine::parse(int argc, char** argv, std::FILE* errors)
{
    for (int i = 1; i < argc && action != Refuse; i++) {
        // "--name=VALUE" is the same as "--name VALUE".
        const char* equals = std::strchr(argv[i], '=');
        const std::string name =
            equals ? std::string(argv[i], static_cast<size_t>(equals - argv[i])) : argv[i];
        const Option* option = find(name.c_str());
        if (!option) {
            std::fprintf(errors, "flakline: unknown option '%s'\n", argv[i]);
            action = Refuse;
            break;
        }
        const char* value = nullptr;
        if (equals && !option->value) {
            std::fprintf(errors, "flakline: %s takes no value\n", option->name);
            action = Refuse;
            break;
        }
        if (equals) {
            value = equals + 1;
        } else if (option->value) {
            // A value that starts like an option is far more likely a
            // forgotten value than a file named that way.
            if (i + 1 < argc && argv[i + 1][0] != '-')
                value = argv[++i];
        }
        if (option->value && (!value || !*value)) {
            std::fprintf(errors, "flakline: %s needs a %s\n", option->name, option->value);
            action = Refuse;
            break;
        }
        if (const char* problem = option->apply(*this, value)) {
            std::fprintf(errors, "flakline: %s\n", problem);
            action = Refuse;
        }
    }
    if (action == Refuse)
        std::fputs(usage().c_str(), errors);
}
