#pragma once
// Windows appear where they can be seen whole.
class QWidget;

// Whenever `window` is shown, moves it (and, when larger than the screen,
// shrinks it) into the free area of its screen.
void keepOnScreen(QWidget* window);
