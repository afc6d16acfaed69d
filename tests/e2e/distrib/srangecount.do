"The studentized range with a count of means past 32767: R's ptukey is 0.5"
"at q = 8.372790 for 40000 means and 100 d.f."
Q = SRANGEI(0.5, 1, 40000, 100)
TYPE Q, SRANGEF(Q, 1, 40000, 100)
"counts beyond any whole double are refused"
