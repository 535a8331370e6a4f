#pragma once
// Places a window, at its present size, in the middle of the main screen.

class Window;

void CentreOnMainScreen(Window& w);
