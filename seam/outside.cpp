#include "seam/outside.h"

#include <QtGlobal>

namespace quenlith {
namespace {
Outside* installed = nullptr;
}

Outside& outside() {
    if (!installed) qFatal("quenlith: no Outside installed");
    return *installed;
}

void installOutside(Outside* implementation) { installed = implementation; }

ScopedOutside::ScopedOutside(Outside& implementation) : previous_(installed) { installed = &implementation; }

ScopedOutside::~ScopedOutside() { installed = previous_; }

}  // namespace quenlith
