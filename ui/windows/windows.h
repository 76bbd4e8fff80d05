#pragma once
// The windows: the main window `frmMain` with its wait panel and banner rotation, the
// reading window `frmDisplay` with `DrawReading`, which writes a reading into it, the modal
// About window `frmAbout`, and the closing screen `frmNagScreen2` with the refer-a-friend
// form, whose checks and submission address live in `modTellAFriend`.
//
// Uses the oracle, the links and the seam. What the windows call back into the rest of the
// program (the leave step, the About window, the closing screen) comes through `WindowHooks`,
// which the application fills in.
#include "ui/windows/cobrand.h"
#include "ui/windows/drawreading.h"
#include "ui/windows/frmabout.h"
#include "ui/windows/frmdisplay.h"
#include "ui/windows/frmmain.h"
#include "ui/windows/frmnagscreen2.h"
#include "ui/windows/hooks.h"
#include "ui/windows/loadedwindows.h"
#include "ui/windows/pause.h"
#include "ui/windows/tellafriend.h"
