// The source of the target that precompiles standard.h for the libraries
// (cmake/VexaLibrary.cmake); it holds nothing of its own.
