"angles in degrees: reduced exactly, multiples of 30, 45 and 90 exact"
NFORMAT = "%.17g"
SIND(180)
COSD(90)
TAND(45)
SIND(30)
COSD(-60)
ASIND(1)
ASIND(0.5)
ACOSD(-0.5)
ATAN2D(1, 1)
ATAN2D(-1, -1)
SIND(1E6)
SIND(-1E6 - 30)
TAND(1E6 + 45)
"the tangent at 90 degrees is a division by zero"
TAND(90)
TAND(-90)
"beyond 2^53 radians the angle has lost every digit"
SIND(1E18)
