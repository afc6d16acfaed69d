"The input ends after a continued line: that statement is not run, and the run fails"
