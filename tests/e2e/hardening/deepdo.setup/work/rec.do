DO rec
