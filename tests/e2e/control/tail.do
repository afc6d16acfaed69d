"TAILDOSW: the called do-file replaces the caller"
TAILDOSW = 1
DO NEXT
"not reached: replaced by NEXT.do"
