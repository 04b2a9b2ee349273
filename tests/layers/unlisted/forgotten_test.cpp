// A test in no test program: the check must name it.
