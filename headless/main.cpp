/*
 * Hands the arguments and the standard streams to headless_main, whose result becomes the exit
 * code.
 */
#include <cstdio>

#include "headless/run.h"

int main(int argc, char** argv) { return headless_main(argc, argv, stdout, stderr); }
