// The completion scripts of bash, zsh and fish, written from the model of
// the program's commands and options.
#pragma once

#include <string>

#include "cli/completion_model.h"

namespace zd {

enum class CompletionShell { kBash, kZsh, kFish };

std::string CompletionScript(const CompletionModel& model, CompletionShell shell);

}  // namespace zd
