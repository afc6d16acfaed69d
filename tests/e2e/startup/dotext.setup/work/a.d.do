"this is a.d.do"
