# The directory refuses new files to the unprivileged user.
chmod 555 .
