// The source the precompiled GoogleTest header of the test programs is built with.
