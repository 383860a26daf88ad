// The start-up baseline of a command: a program that links the C++ runtime alone and prints
// one line through it (startup_bench runs it beside the game).
#include <iostream>

int main() { std::cout << "bare start\n"; }
