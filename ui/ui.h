#pragma once
// The windows: the main window `frmMain` with its wait panel and banner rotation, the
// reading window `frmDisplay` with `DrawReading`, which writes a reading into it, the modal
// About window `frmAbout`, and the closing screen `frmNagScreen2` with the refer-a-friend
// form, whose checks and submission address live in `modTellAFriend`.
//
// Uses the oracle, the links and the seam. What the windows call back into the rest of the
// program (the leave step, the About window, the closing screen) comes through `WindowHooks`,
// which the application fills in. `installAccessibleLinks` offers the clickable controls to
// assistive technology as links and buttons that can be pressed.
#include "ui/accessiblelinks.h"
#include "ui/cobrand.h"
#include "ui/drawreading.h"
#include "ui/frmabout.h"
#include "ui/frmdisplay.h"
#include "ui/frmmain.h"
#include "ui/frmnagscreen2.h"
#include "ui/hooks.h"
#include "ui/loadedwindows.h"
#include "ui/pause.h"
#include "ui/tellafriend.h"
