#include "app/app.h"

int main(int argc, char** argv) { return quenlith::app::runQuenlith(argc, argv); }
