// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's side of the core's face (reportbindings.cpp), for the
// Program class that bindings.cpp binds.

#include <emscripten/val.h>

#include <string>
#include <vector>

#include "corereport.h"
#include "coreprogram.h"

namespace kovra {

// The report of program in words (translated by key), times written with
// decimal; screenWidth(text) measures the screen listing's texts in the
// font that shows it (null: in columns of a fixed-pitch font).
// The translated words, handed in as an array of {key, text}.
std::vector<ReportWordText> wordTextsOf(const emscripten::val &words);
ReportTexts programReport(const CoreProgram &program, const emscripten::val &words, const std::string &decimal,
                          const emscripten::val &screenWidth);

} // namespace kovra
