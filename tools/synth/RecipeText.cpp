/*
 * The text layer under both recipe loaders: it splits a file into numbered lines of words,
 * converts words to numbers strictly, and formats errors that point back at a line.
 */
#include "RecipeText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace synth {

bool readRecipeLines(const std::string& path, std::vector<RecipeLine>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read recipe " + path;
        return false;
    }
    lines.clear();
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Cut before splitting, so a line holding only a comment yields no words and is dropped,
        // yet still counts in `number`.
        const size_t cut = text.find("//");
        if (cut != std::string::npos) {
            text.resize(cut);
        }
        std::istringstream words(text);
        RecipeLine line;
        line.number = number;
        std::string word;
        while (words >> word) {
            line.words.push_back(word);
        }
        if (!line.words.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return true;
}

bool parseNumber(const std::string& word, float& value) {
    if (word.empty()) {
        return false;
    }
    // strtof() reports overflow through errno but never clears it, so an older error would
    // otherwise fail a good number.
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(word.c_str(), &end);
    // strtof() also accepts "inf" and "nan"; isfinite() turns them away.
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

std::string recipeError(const std::string& path, int line, const std::string& message) {
    return path + ":" + std::to_string(line) + ": " + message;
}

}  // namespace synth
