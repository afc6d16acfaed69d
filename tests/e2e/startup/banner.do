"the banner, the do-file announcement and the echo of do-file lines"
X
