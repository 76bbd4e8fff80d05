#pragma once
// Plain controls and the shared look, with no knowledge of the windows or of assistive
// technology: twips to pixels, fonts and colours (`look`), the built-in pictures, centring a
// window with its frame, a label that can be clicked, a check box drawn as a push button, a
// filled circle, and a multi-line box with a length limit.
#include "ui/widgets/boundedtextedit.h"
#include "ui/widgets/centring.h"
#include "ui/widgets/circleshape.h"
#include "ui/widgets/clickablelabel.h"
#include "ui/widgets/focusring.h"
#include "ui/widgets/look.h"
#include "ui/widgets/pictures.h"
#include "ui/widgets/pushcheckbox.h"
