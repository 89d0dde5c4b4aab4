/*
 * Hands the command line to desktop_main, whose result becomes the process exit status.
 */
#include "frontend/desktop.h"

int main(int argc, char** argv) { return desktop_main(argc, argv); }
