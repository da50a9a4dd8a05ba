// The source the precompiled standard headers of the libraries are built with.
