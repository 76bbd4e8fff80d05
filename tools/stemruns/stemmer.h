#pragma once
// Porter's suffix-stripping stemmer (1980), written out here so that the originality check
// depends on nothing but its own code: "nursing" and "nurses" both become "nurs".
#include <string>

namespace stemruns {

// The stem of one lowercase word of ASCII letters; other words come back unchanged.
std::string porterStem(std::string word);

}  // namespace stemruns
