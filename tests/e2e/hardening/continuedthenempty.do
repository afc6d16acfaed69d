"The input ends after a continued line and empty lines: that statement is not run, and the run fails; an empty line inside a continued statement is passed over"
