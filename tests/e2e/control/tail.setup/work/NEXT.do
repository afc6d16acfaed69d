"NEXT.do runs"
TAILDOSW
