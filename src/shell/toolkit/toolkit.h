// The toolkit layer: our stand-ins for the classic controls, for every window of the program.
#pragma once

#include "shell/toolkit/bevel.h"
#include "shell/toolkit/check3d.h"
#include "shell/toolkit/classic_style.h"
#include "shell/toolkit/clipboard.h"
#include "shell/toolkit/file_dialogs.h"
#include "shell/toolkit/fonts.h"
#include "shell/toolkit/geometry.h"
#include "shell/toolkit/grid.h"
#include "shell/toolkit/label_button.h"
#include "shell/toolkit/panel3d.h"
#include "shell/toolkit/picture_box.h"
#include "shell/toolkit/pictures.h"
#include "shell/toolkit/printer.h"
#include "shell/toolkit/push_button.h"
#include "shell/toolkit/spin_button.h"
#include "shell/toolkit/style.h"
