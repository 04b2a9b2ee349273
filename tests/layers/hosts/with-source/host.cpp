// A host folder with a source file and no build file of its own.
