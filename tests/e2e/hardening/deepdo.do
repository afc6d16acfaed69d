"DO nests at most 200 deep: a text and a do-file that do themselves end with a message"
ECHODO = 0
U = "DO U"
DO U
