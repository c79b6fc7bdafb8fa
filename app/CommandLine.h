#pragma once
// Entry point of the runereel program: parses the command line and runs what it asks for.
int RunCommandLine(int argc, char** argv);
