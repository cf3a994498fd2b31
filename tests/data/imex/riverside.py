#!/usr/bin/env python3
# Writes riverside.xer: a small project written by hand in the shape P6
# exports take (tab-separated, CRLF, a header line, "%E" at the end).
# Names mix UTF-8 and 8-bit Windows text on purpose.

def work(n, periods):
    return "(0||%d()(%s))" % (n, "".join("(0||%d(s|%s|f|%s)())" % (i, s, f)
                                        for i, (s, f) in enumerate(periods)))

def off(n):
    return "(0||%d()())" % n

DAY = [("08:00", "12:00"), ("13:00", "17:00")]
ALLDAY = [("00:00", "00:00")]

def calendar(days, exceptions):
    return ("(0||CalendarData()((0||DaysOfWeek()(" + "".join(days) +
            "))(0||Exceptions()(" + "".join(exceptions) + "))))")

def exception(i, day, periods=None):
    if periods:
        return "(0||%d(d|%d)(%s))" % (i, day, "".join(
            "(0||%d(s|%s|f|%s)())" % (k, s, f) for k, (s, f) in enumerate(periods)))
    return "(0||%d(d|%d)())" % (i, day)

GOOD_FRIDAY = 45380  # 2024-03-29
standard = calendar([off(1)] + [work(d, DAY) for d in range(2, 7)] + [off(7)],
                    [exception(0, GOOD_FRIDAY)])
# Works Saturdays; Good Friday has work periods here, which does not undo
# the holiday it inherits.
site = calendar([off(1)] + [work(d, DAY) for d in range(2, 8)],
                [exception(0, GOOD_FRIDAY, [("08:00", "12:00")])])
clock = calendar([work(d, ALLDAY) for d in range(1, 8)], [])

tables = []
def table(name, fields, rows):
    tables.append((name, fields, rows))

table("CURRTYPE", ["curr_id", "decimal_digit_cnt", "curr_symbol", "curr_short_name"],
      [["1", "2", "$", "USD"]])
table("CALENDAR", ["clndr_id", "default_flag", "clndr_name", "proj_id", "base_clndr_id",
                   "last_chng_date", "clndr_type", "day_hr_cnt", "week_hr_cnt", "month_hr_cnt",
                   "year_hr_cnt", "rsrc_private", "clndr_data"],
      [["100", "Y", "Standard 5 Day", "", "", "2024-01-02 09:00", "CA_Base", "8", "40", "172",
        "2000", "N", standard],
       ["101", "N", "Site 6 Day", "1", "100", "2024-01-02 09:00", "CA_Project", "8", "48",
        "208", "2496", "N", site],
       ["102", "N", "Crane Hire", "", "", "2024-01-02 09:00", "CA_Rsrc", "8", "40", "172",
        "2000", "Y", standard],
       ["103", "N", "Round the Clock", "1", "", "2024-01-02 09:00", "CA_Project", "24", "168",
        "730", "8760", "N", clock]])
table("PROJECT", ["proj_id", "fy_start_month_num", "proj_short_name", "plan_start_date",
                  "plan_end_date", "last_recalc_date", "clndr_id"],
      [["1", "1", "RIVER", "2024-03-04 08:00", "", "2024-03-18 17:00", "100"]])
table("PROJWBS", ["wbs_id", "proj_id", "obs_id", "seq_num", "proj_node_flag", "wbs_short_name",
                  "wbs_name", "parent_wbs_id"],
      [["10", "1", "", "0", "Y", "RIVER", "Riverside Clinic", ""],
       ["11", "1", "", "2", "N", "DES", "Design", "10"],
       ["12", "1", "", "10", "N", "CON", "Construction", "10"],
       ["13", "1", "", "1", "N", "FND", "Foundations", "12"]])

TASK = ["task_id", "proj_id", "wbs_id", "clndr_id", "phys_complete_pct", "complete_pct_type",
        "task_type", "duration_type", "status_code", "task_code", "task_name",
        "total_float_hr_cnt", "free_float_hr_cnt", "remain_drtn_hr_cnt", "target_drtn_hr_cnt",
        "cstr_date", "cstr_type", "act_start_date", "act_end_date", "late_start_date",
        "late_end_date", "early_start_date", "early_end_date", "restart_date", "reend_date",
        "target_start_date", "target_end_date"]
def task(**v):
    return [v.get(f, "") for f in TASK]

table("TASK", TASK, [
    task(task_id="2001", proj_id="1", wbs_id="11", clndr_id="100", phys_complete_pct="100",
         complete_pct_type="CP_Drtn", task_type="TT_Task", duration_type="DT_FixedDrtn",
         status_code="TK_Complete", task_code="A1000", task_name="Site survey",
         total_float_hr_cnt="0", free_float_hr_cnt="0", remain_drtn_hr_cnt="0",
         target_drtn_hr_cnt="40", act_start_date="2024-03-04 08:00",
         act_end_date="2024-03-08 17:00", late_start_date="2024-03-04 08:00",
         late_end_date="2024-03-08 17:00", early_start_date="2024-03-04 08:00",
         early_end_date="2024-03-08 17:00", restart_date="2024-03-08 17:00",
         reend_date="2024-03-08 17:00", target_start_date="2024-03-04 08:00",
         target_end_date="2024-03-08 17:00"),
    task(task_id="2002", proj_id="1", wbs_id="13", clndr_id="101", phys_complete_pct="40",
         complete_pct_type="CP_Phys", task_type="TT_Task", duration_type="DT_FixedDUR2",
         status_code="TK_Active", task_code="A1010",
         task_name="Excavation \u2013 Baugrube Nord".encode("utf-8"),
         total_float_hr_cnt="16", free_float_hr_cnt="16", remain_drtn_hr_cnt="32",
         target_drtn_hr_cnt="48", act_start_date="2024-03-11 08:00",
         late_start_date="2024-03-20 08:00", late_end_date="2024-03-23 17:00",
         early_start_date="2024-03-18 08:00", early_end_date="2024-03-21 17:00",
         restart_date="2024-03-18 08:00", reend_date="2024-03-21 17:00",
         target_start_date="2024-03-11 08:00", target_end_date="2024-03-16 17:00"),
    task(task_id="2003", proj_id="1", wbs_id="13", clndr_id="101", phys_complete_pct="0",
         complete_pct_type="CP_Units", task_type="TT_Task", duration_type="DT_FixedDrtn",
         status_code="TK_NotStart", task_code="A1020",
         task_name="Pour footings \u2013 Bauteil S\u00fcd".encode("cp1252"),
         total_float_hr_cnt="16", free_float_hr_cnt="8.5", remain_drtn_hr_cnt="56",
         target_drtn_hr_cnt="48", cstr_date="2024-03-22 08:00", cstr_type="CS_MSOA",
         late_start_date="2024-03-26 08:00", late_end_date="2024-04-02 17:00",
         early_start_date="2024-03-22 08:00", early_end_date="2024-03-30 17:00",
         restart_date="2024-03-22 08:00", reend_date="2024-03-30 17:00",
         target_start_date="2024-03-22 08:00", target_end_date="2024-03-28 17:00"),
    # Ends early, as rows of some versions do: the later fields are empty.
    task(task_id="2004", proj_id="1", wbs_id="12", clndr_id="", complete_pct_type="CP_Drtn",
         task_type="TT_FinMile", duration_type="DT_FixedDrtn", status_code="TK_NotStart",
         task_code="A1030", task_name="Frame complete", total_float_hr_cnt="0",
         free_float_hr_cnt="0", remain_drtn_hr_cnt="0", target_drtn_hr_cnt="0",
         cstr_date="2024-04-05 17:00", cstr_type="CS_MEOB", late_end_date="2024-04-05 17:00",
         early_start_date="2024-04-05 17:00", early_end_date="2024-04-05 17:00")[:23],
    task(task_id="2005", proj_id="1", wbs_id="10", clndr_id="103", complete_pct_type="CP_Drtn",
         task_type="TT_Task", duration_type="DT_FixedDrtn", status_code="TK_NotStart",
         task_code="A1040", task_name="Dewatering", free_float_hr_cnt="48",
         late_end_date="2024-03-26 23:00", early_start_date="2024-03-23 00:00",
         early_end_date="2024-03-24 23:00", restart_date="2024-03-23 00:00",
         reend_date="2024-03-24 23:00", target_start_date="2024-03-23 00:00",
         target_end_date="2024-03-24 23:00"),
    # The code of an activity met before, as a file of two projects may
    # hold it.
    task(task_id="2006", proj_id="2", wbs_id="11", clndr_id="103", complete_pct_type="CP_Drtn",
         task_type="TT_Task", status_code="TK_NotStart", task_code="A1000",
         task_name="Survey of the annex", early_start_date="2024-03-25 08:00",
         early_end_date="2024-03-26 17:00", target_start_date="2024-03-25 08:00",
         target_end_date="2024-03-26 17:00"),
    task(task_id="2007", proj_id="1", wbs_id="99", clndr_id="100", task_type="TT_Task",
         task_name="Unnamed", early_start_date="2024-13-45 08:00",
         early_end_date="2024-04-03 17:00"),
])
table("TASKPRED", ["task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id",
                   "pred_type", "lag_hr_cnt"],
      [["3001", "2002", "2001", "1", "1", "PR_FS", "0"],
       ["3002", "2003", "2002", "1", "1", "PR_SS", "16"],
       ["3003", "2004", "2003", "1", "1", "PR_FF", "-8"],
       ["3004", "2003", "2005", "1", "1", "PR_SF", "24"],
       ["3005", "2004", "2006", "1", "2", "PR_FS", ""],
       ["3006", "2001", "9999", "1", "1", "PR_FS", "0"],
       ["3007", "2002", "2001", "1", "1", "PR_FS", "8"],
       ["3008", "2007", "2004", "1", "1", "pr_fs", "4.5"]])
table("ACTVTYPE", ["actv_code_type_id", "actv_short_len", "seq_num", "actv_code_type",
                   "proj_id", "actv_code_type_scope"],
      [["50", "10", "1", "Phase", "1", "AS_Project"],
       ["51", "10", "10", "Area", "1", "AS_Project"],
       ["52", "10", "2", "Responsibility", "1", "AS_Project"],
       ["53", "10", "3", "Crew", "1", "AS_Project"],
       ["54", "10", "4", "Spare", "1", "AS_Project"]])
table("ACTVCODE", ["actv_code_id", "parent_actv_code_id", "actv_code_type_id", "actv_code_name",
                   "short_name", "seq_num"],
      [["60", "", "50", "Design", "DES", "1"],
       ["61", "", "50", "Build", "BLD", "2"],
       ["62", "", "51", "North", "N", "1"],
       ["63", "", "51", "<none>", "X", "2"],
       ["64", "", "52", "", "E", "1"],
       ["65", "", "53", "Crew A", "CA", "1"]])
table("TASKACTV", ["task_id", "actv_code_type_id", "actv_code_id", "proj_id"],
      [["2001", "50", "60", "1"], ["2002", "50", "61", "1"], ["2003", "50", "61", "1"],
       ["2002", "51", "62", "1"], ["2003", "51", "63", "1"], ["2001", "52", "64", "1"],
       ["2006", "50", "60", "2"], ["8888", "50", "60", "1"]])

def b(v):
    return v if isinstance(v, bytes) else v.encode("ascii")

out = [b"ERMHDR\t8.0\t2024-03-19\tProject\tadmin\tAdmin User\tdbxDatabaseNoName\tProject Management\tUSD"]
for name, fields, rows in tables:
    out.append(b"%T\t" + b(name))
    out.append(b"%F\t" + b"\t".join(b(f) for f in fields))
    for r in rows:
        out.append(b"%R\t" + b"\t".join(b(v) for v in r))
out.append(b"%E")
with open("riverside.xer", "wb") as f:
    f.write(b"\r\n".join(out) + b"\r\n")
