"A refused MFORMAT or NFORMAT changes nothing, and TYPE of a matrix still lists it."
A = (1:3)'
