#pragma once
// The browser's front end: the page's animation frames drive the world, one step each.
#include "platform/backends/front_end.h"

namespace eng {

// Opens the canvas and hands the frame loop to the browser; returns at once. The world
// lives on to the end of the page.
int RunInBrowser(World& world, const FrontEndOptions& opt);

}  // namespace eng
