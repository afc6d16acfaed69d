"GAMMA left of the imaginary axis, far from the real one"
MFORMAT = "10 1 3 0 6 1 1 1"
"through the logarithms where SIN(PI Z) would leave the numbers: -9.76E-208 + 1.563E-207i"
GAMMA(LIST(-0.5, 300)')
"225 and 226 on either side of where the sine's COSH leaves them; the conjugate below"
GAMMA(LIST(-0.5, 225)' & LIST(-0.5, 226)' & LIST(-0.5, -226)')
GAMMA(LIST(-10.5, 300)' & LIST(-20, 250)' & LIST(-7.25, -400)')
"below the smallest normal number: 0 after the underflow report"
GAMMA(LIST(-3.3, 1000)')
"ordinary points as before"
GAMMA(LIST(1, 1)' & LIST(0.5, 0)' & LIST(-2.5, 0)' & LIST(-0.5, 3)' & LIST(2.5, 25)')
