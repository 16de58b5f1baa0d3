// Each shell's script: bash's function over COMP_WORDS, zsh's _arguments of
// each command, fish's complete lines under the command they belong to.
#include "cli/completion_scripts.h"

#include <fmt/format.h>

#include <string_view>

namespace zd {
namespace {

std::string Joined(const std::vector<std::string>& words, std::string_view prefix = "") {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ' ';
    text += prefix;
    text += word;
  }
  return text;
}

// Every spelling of an option as typed: -f --family.
std::vector<std::string> Spellings(const CompletionOption& option) {
  std::vector<std::string> spellings;
  for (const std::string& s : option.short_names) spellings.push_back("-" + s);
  for (const std::string& l : option.long_names) spellings.push_back("--" + l);
  return spellings;
}

std::vector<std::string> AllSpellings(const std::vector<CompletionOption>& options) {
  std::vector<std::string> all;
  for (const CompletionOption& option : options) {
    for (std::string& s : Spellings(option)) all.push_back(std::move(s));
  }
  return all;
}

// Text within single quotes of a POSIX shell.
std::string SingleQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::vector<std::string> CommandNames(const CompletionModel& model) {
  std::vector<std::string> names;
  for (const CompletionCommand& c : model.commands) names.push_back(c.name);
  return names;
}

// ---- bash ---------------------------------------------------------------

std::string BashArgumentCompletion(const CompletionCommand& command) {
  if (command.argument == CompletedValue::kFile) return "compgen -f -- \"$cur\"";
  if (command.argument == CompletedValue::kNames) {
    return fmt::format("compgen -W '{}' -- \"$cur\"", Joined(command.argument_names));
  }
  return "true";
}

std::string BashScript(const CompletionModel& model) {
  const std::string function = "_" + model.program;
  std::string s =
      fmt::format("# bash completion of {0}, written by `{0} completion bash`.\n", model.program);
  s += function + "() {\n";
  s += "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} cmd= i\n";
  s += "  COMPREPLY=()\n";
  s += "  for ((i = 1; i < COMP_CWORD; i++)); do\n";
  std::string alternatives;
  for (const std::string& name : CommandNames(model)) {
    if (!alternatives.empty()) alternatives += '|';
    alternatives += name;
  }
  s += fmt::format("    case ${{COMP_WORDS[i]}} in {}) cmd=${{COMP_WORDS[i]}}; break ;; esac\n",
                   alternatives);
  s += "  done\n";
  s += "  if [[ -z $cmd ]]; then\n";
  s += fmt::format("    COMPREPLY=($(compgen -W '{} {}' -- \"$cur\"))\n",
                   Joined(CommandNames(model)), Joined(AllSpellings(model.options)));
  s += "    return\n  fi\n";
  s += "  case \"$cmd $prev\" in\n";
  for (const CompletionCommand& command : model.commands) {
    for (const CompletionOption& option : command.options) {
      if (option.value == CompletedValue::kNone) continue;
      std::string patterns;
      for (const std::string& spelling : Spellings(option)) {
        if (!patterns.empty()) patterns += '|';
        patterns += "\"" + command.name + " " + spelling + "\"";
      }
      std::string reply;
      if (option.value == CompletedValue::kNames) {
        reply = fmt::format("COMPREPLY=($(compgen -W '{}' -- \"$cur\"))", Joined(option.names));
      } else if (option.value == CompletedValue::kFile) {
        reply = "COMPREPLY=($(compgen -f -- \"$cur\"))";
      }
      s += fmt::format("    {}) {}return ;;\n", patterns, reply.empty() ? "" : reply + "; ");
    }
  }
  s += "  esac\n";
  s += "  case $cmd in\n";
  for (const CompletionCommand& command : model.commands) {
    s += fmt::format(
        "    {}) if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W '{}' -- \"$cur\")); "
        "else COMPREPLY=($({})); fi ;;\n",
        command.name, Joined(AllSpellings(command.options)), BashArgumentCompletion(command));
  }
  s += "  esac\n}\n";
  s += fmt::format("complete -o filenames -F {} {}\n", function, model.program);
  return s;
}

// ---- zsh ----------------------------------------------------------------

// A description inside the brackets of an _arguments item, itself in single quotes.
std::string ZshDescription(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string ZshOptionSpecs(const CompletionOption& option) {
  std::string action;
  switch (option.value) {
    case CompletedValue::kNone:
      break;
    case CompletedValue::kFree:
      action = ":value: ";
      break;
    case CompletedValue::kNames:
      action = ":value:(" + Joined(option.names) + ")";
      break;
    case CompletedValue::kFile:
      action = ":file:_files";
      break;
  }
  std::string items;
  for (const std::string& spelling : Spellings(option)) {
    items +=
        "    " +
        SingleQuoted("*" + spelling + "[" + ZshDescription(option.description) + "]" + action) +
        " \\\n";
  }
  return items;
}

std::string ZshScript(const CompletionModel& model) {
  const std::string function = "_" + model.program;
  std::string s = fmt::format(
      "#compdef {0}\n# zsh completion of {0}, written by `{0} completion "
      "zsh`.\n",
      model.program);
  s += function + "() {\n";
  s += "  local -a commands\n  commands=(\n";
  for (const CompletionCommand& command : model.commands) {
    s += "    " + SingleQuoted(command.name + ":" + ZshDescription(command.description)) + "\n";
  }
  s += "  )\n";
  s += "  if (( CURRENT == 2 )); then\n";
  s += "    if [[ $words[CURRENT] == -* ]]; then\n      _arguments \\\n";
  for (const CompletionOption& option : model.options) s += ZshOptionSpecs(option);
  s += "        && return\n    fi\n";
  s += "    _describe command commands\n    return\n  fi\n";
  s += "  local cmd=$words[2]\n  shift words\n  (( CURRENT-- ))\n";
  s += "  case $cmd in\n";
  for (const CompletionCommand& command : model.commands) {
    s += "    " + command.name + ")\n      _arguments \\\n";
    for (const CompletionOption& option : command.options) s += ZshOptionSpecs(option);
    if (command.argument == CompletedValue::kFile) {
      s += "        '*:file:_files' \\\n";
    } else if (command.argument == CompletedValue::kNames) {
      s += "        " + SingleQuoted(":command:(" + Joined(command.argument_names) + ")") + " \\\n";
    }
    s += "        ;;\n";
  }
  s += "  esac\n}\n";
  s += function + " \"$@\"\n";
  return s;
}

// ---- fish ---------------------------------------------------------------

std::string FishOptionLine(std::string_view program, const std::string& condition,
                           const CompletionOption& option) {
  std::string line = fmt::format("complete -c {} -n {}", program, SingleQuoted(condition));
  for (const std::string& s : option.short_names) line += " -s " + s;
  for (const std::string& l : option.long_names) line += " -l " + l;
  switch (option.value) {
    case CompletedValue::kNone:
      break;
    case CompletedValue::kFree:
      line += " -x";
      break;
    case CompletedValue::kNames:
      line += " -x -a " + SingleQuoted(Joined(option.names));
      break;
    case CompletedValue::kFile:
      line += " -r -F";
      break;
  }
  return line + " -d " + SingleQuoted(option.description) + "\n";
}

std::string FishScript(const CompletionModel& model) {
  const std::string& p = model.program;
  std::string s = fmt::format("# fish completion of {0}, written by `{0} completion fish`.\n", p);
  s += fmt::format("complete -c {} -f\n", p);
  for (const CompletionOption& option : model.options) {
    s += FishOptionLine(p, "__fish_use_subcommand", option);
  }
  for (const CompletionCommand& command : model.commands) {
    s += fmt::format("complete -c {} -n __fish_use_subcommand -a {} -d {}\n", p, command.name,
                     SingleQuoted(command.description));
  }
  for (const CompletionCommand& command : model.commands) {
    const std::string condition = "__fish_seen_subcommand_from " + command.name;
    for (const CompletionOption& option : command.options) {
      s += FishOptionLine(p, condition, option);
    }
    if (command.argument == CompletedValue::kFile) {
      s += fmt::format("complete -c {} -n {} -F\n", p, SingleQuoted(condition));
    } else if (command.argument == CompletedValue::kNames) {
      s += fmt::format("complete -c {} -n {} -a {}\n", p, SingleQuoted(condition),
                       SingleQuoted(Joined(command.argument_names)));
    }
  }
  return s;
}

}  // namespace

std::string CompletionScript(const CompletionModel& model, CompletionShell shell) {
  switch (shell) {
    case CompletionShell::kBash:
      return BashScript(model);
    case CompletionShell::kZsh:
      return ZshScript(model);
    case CompletionShell::kFish:
      return FishScript(model);
  }
  return {};
}

}  // namespace zd
