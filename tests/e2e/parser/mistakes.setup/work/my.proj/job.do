TYPE "job ran"
