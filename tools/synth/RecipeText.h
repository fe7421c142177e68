#pragma once

#include <string>
#include <vector>

namespace synth {

// One meaningful line of a recipe: its 1-based number in the file and its blank-separated words.
struct RecipeLine {
    int number = 0;
    std::vector<std::string> words;
};

// Reads a recipe file into lines of words ("#" is left alone: it spells sharps). Text from "//" to
// the end of a line is a comment; blank lines are dropped. False with `error` set when the file
// cannot be read.
bool readRecipeLines(const std::string& path, std::vector<RecipeLine>& lines, std::string& error);

// Strict number parsing: the whole word must be a finite number.
bool parseNumber(const std::string& word, float& value);

// "file:line: message", the form compilers use, so build logs point at the recipe.
std::string recipeError(const std::string& path, int line, const std::string& message);

}  // namespace synth
