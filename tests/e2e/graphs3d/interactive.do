"VIEW of a 3D window typed at the terminal reads the 3D view commands at the prompt >> until an empty line"
