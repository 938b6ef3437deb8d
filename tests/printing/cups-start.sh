#!/bin/sh
# Starts a private CUPS scheduler for the print tests and writes its state
# file: the scheduler's directory on the first line, or "unavailable: why".
# Two PDF queues, zorvex-a (the default) and zorvex-b, keep every job's
# document under <dir>/out-a and <dir>/out-b.
# Usage: cups-start.sh STATE_FILE SOURCE_DIR
set -u
state=$1
src=$2

unavailable() {
    echo "unavailable: $*" >"$state"
    echo "cups-start: no scheduler: $*"
    [ -n "${dir:-}" ] && [ -f "$dir/error_log" ] && tail -n 20 "$dir/error_log"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${dir:-}" ] && rm -rf "$dir"
    exit 0
}

# A scheduler left behind by an interrupted run of this build is ended first.
sh "$src/cups-stop.sh" "$state" >/dev/null 2>&1
# Without a state file nobody could find the scheduler to end it.
echo "unavailable: still starting" >"$state" || exit 0

for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin:/sbin
    command -v "$tool" >/dev/null 2>&1 || unavailable "$tool is not installed"
done
serverbin=/usr/lib/cups
[ -x "$serverbin/daemon/cups-exec" ] || unavailable "no $serverbin/daemon/cups-exec"

dir=$(mktemp -d /tmp/zorvex-cups.XXXXXX) || unavailable "no temporary directory"
# Filters run as lp and must reach the spool below this directory.
chmod 0755 "$dir"
mkdir -p "$dir/bin/backend" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" \
    "$dir/out-a" "$dir/out-b" "$dir/client" || unavailable "cannot make directories"
for d in filter daemon cgi-bin monitor notifier driver; do
    [ -e "$serverbin/$d" ] && ln -s "$serverbin/$d" "$dir/bin/$d"
done
# A backend that is not accessible to others runs as root, so it can write
# into the root-owned output directories.
install -m 0700 "$src/pdf-backend.sh" "$dir/bin/backend/zorvexpdf" || unavailable "cannot install the backend"

cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/error_log
AccessLog $dir/access_log
PageLog $dir/page_log
Printcap $dir/printcap
User lp
Group lp
SystemGroup root
CONF

cat >"$dir/cupsd.conf" <<CONF
LogLevel info
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultEncryption Never
MaxLogSize 0
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF

# Clients of this scheduler read nothing of the system's client settings.
export CUPS_SERVER="$dir/cups.sock"
export CUPS_SERVERROOT="$dir/client"
unset PRINTER LPDEST

setsid cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/cupsd.out" 2>&1 &
pid=$!
echo "$pid" >"$dir/cupsd.pid"
# From here on cups-stop.sh can end it, whatever happens below.
echo "$dir" >"$state"

tries=0
until lpstat -r 2>/dev/null | grep -q "is running"; do
    kill -0 "$pid" 2>/dev/null || { cat "$dir/cupsd.out"; unavailable "cupsd did not start"; }
    tries=$((tries + 1))
    [ $tries -gt 100 ] && unavailable "cupsd does not answer on $CUPS_SERVER"
    sleep 0.1
done

for q in a b; do
    lpadmin -p "zorvex-$q" -E -v "zorvexpdf:$dir/out-$q" -P "$src/zorvex-test.ppd" 2>"$dir/lpadmin.err" \
        || { cat "$dir/lpadmin.err"; unavailable "lpadmin could not add queue zorvex-$q"; }
done
lpadmin -d zorvex-a || unavailable "lpadmin could not set the default queue"

echo "$dir" >"$state"
echo "cups-start: scheduler $pid on $CUPS_SERVER"
