#pragma once
#include "Art.h"

// A contact sheet: every picture as the program reads it back from the data
// file (the library must be loaded with it), labelled with its id.
QImage DrawContactSheet(const std::vector<Picture>& pictures);
