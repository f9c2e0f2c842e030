#include "engine/startup.h"

int main(int argc, char** argv) { return tveil_main(argc, argv); }
