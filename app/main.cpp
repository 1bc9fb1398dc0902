#include "app/QuorvexApp.h"

// The one application object, built before main runs.
CQuorvexApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
