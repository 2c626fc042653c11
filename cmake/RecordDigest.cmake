# Records the SHA-256 digest of FILE beside it as FILE.sha256, which the module loader checks
# before it loads the file.
file(SHA256 ${FILE} digest)
file(WRITE ${FILE}.sha256 "${digest}\n")
