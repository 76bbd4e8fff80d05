#pragma once
// The originality check of the catalogue's symbol sentences: a sentence is reduced to the
// stems of its words, and no five consecutive stems may stand in any published wording of
// the symbols. The repository keeps only hashes of the published runs, never the wordings.
#include <cstddef>
#include <string>
#include <vector>

namespace stemruns {

constexpr std::size_t kRunLength = 5;

// Lowercase words (runs of letters, digits and apostrophes) with a possessive "'s" and the
// apostrophes taken off, each reduced by Porter's stemmer. Articles and possessive
// determiners (a, an, the, my, your, his, her, its, our, their) all become the one word "a":
// a retelling swaps them freely, "nurses her baby" for "nursing a baby".
std::vector<std::string> stems(const std::string& sentence);

// The stems with the determiners left out.
std::vector<std::string> withoutDeterminers(const std::vector<std::string>& stems);

// Every run of kRunLength consecutive stems, joined by single spaces, read twice: with the
// determiners left out ("in rows of" matches "in a row of"), and with them in, where a run
// may hold one of them ("nurs a babi"). A run of more determiners ("at a foot of a") is
// common English, nobody's wording.
std::vector<std::string> runs(const std::vector<std::string>& stems);

// The first 16 hexadecimal digits of the run's SHA-256.
std::string runHash(const std::string& run);

// The longest stretch of consecutive stems that A and B share, as its stems.
std::vector<std::string> longestSharedRun(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace stemruns
