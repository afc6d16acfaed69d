"an INITIAL is evaluated at one point"
