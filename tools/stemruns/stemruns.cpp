#include "stemruns.h"

#include "stemmer.h"

#include <QCryptographicHash>

#include <array>
#include <string_view>

namespace stemruns {
namespace {

constexpr const char* kDeterminer = "a";
constexpr std::array<std::string_view, 10> kDeterminers = {"a", "an", "the", "my", "your", "his", "her", "its", "our", "their"};

bool isDeterminer(const std::string& word) {
    for (std::string_view determiner : kDeterminers)
        if (word == determiner) return true;
    return false;
}

// Bytes of a UTF-8 text that belong to a word: ASCII letters and digits, the apostrophe,
// and every byte of a letter outside ASCII (so "café" stays one word). The typographic
// apostrophe (U+2019) arrives as three such bytes and is turned into a plain one first.
bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' || c >= 0x80;
}

std::string plainApostrophes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xE2\x80\x99") == 0 || text.compare(i, 3, "\xE2\x80\x98") == 0) {
            out += '\'';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string normalWord(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) word.resize(word.size() - 2);
    std::string out;
    for (char c : word)
        if (c != '\'') out += c;
    return out;
}

}  // namespace

std::vector<std::string> stems(const std::string& sentence) {
    const std::string text = plainApostrophes(sentence);
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && isWordByte(static_cast<unsigned char>(text[i]))) ++i;
        std::string word = normalWord(text.substr(start, i - start));
        if (word.empty()) continue;
        result.push_back(isDeterminer(word) ? std::string(kDeterminer) : porterStem(std::move(word)));
    }
    return result;
}

std::vector<std::string> withoutDeterminers(const std::vector<std::string>& stems) {
    std::vector<std::string> result;
    for (const std::string& stem : stems)
        if (stem != kDeterminer) result.push_back(stem);
    return result;
}

std::vector<std::string> runs(const std::vector<std::string>& stems) {
    std::vector<std::string> result;
    auto addRuns = [&result](const std::vector<std::string>& words, int wantedDeterminers) {
        for (std::size_t start = 0; start + kRunLength <= words.size(); ++start) {
            std::string run = words[start];
            int determiners = words[start] == kDeterminer;
            for (std::size_t k = 1; k < kRunLength; ++k) {
                run += ' ' + words[start + k];
                determiners += words[start + k] == kDeterminer;
            }
            if (determiners == wantedDeterminers) result.push_back(std::move(run));
        }
    };
    addRuns(withoutDeterminers(stems), 0);
    // Runs without a determiner are already among the first ones.
    addRuns(stems, 1);
    return result;
}

std::string runHash(const std::string& run) {
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(run), QCryptographicHash::Sha256);
    return digest.toHex().left(16).toStdString();
}

std::vector<std::string> longestSharedRun(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Length of the common stretch ending at a[i - 1] and b[j - 1], one row at a time.
    std::vector<std::size_t> previous(b.size() + 1, 0), current(b.size() + 1, 0);
    std::size_t bestLength = 0, bestEnd = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : 0;
            if (current[j] > bestLength) {
                bestLength = current[j];
                bestEnd = i;
            }
        }
        std::swap(previous, current);
    }
    return {a.begin() + static_cast<std::ptrdiff_t>(bestEnd - bestLength), a.begin() + static_cast<std::ptrdiff_t>(bestEnd)};
}

}  // namespace stemruns
