"graphs of data at the ends of the range, typed at the terminal: each row's window limits divided by the scale are those of the data as given"
