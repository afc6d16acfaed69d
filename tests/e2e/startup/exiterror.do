"EXIT in a batch run after a statement ended in an error: the batch failure status, as at the end of input"
