"never run: the argument names DOTUPPER.DO"
